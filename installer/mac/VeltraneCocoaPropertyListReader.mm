#include "VeltraneCocoaPropertyListReader.h"

#import <Foundation/Foundation.h>

std::optional<std::string> VeltraneCocoaPropertyListReader::stringForKey (const std::string& data, const std::string& key)
{
    NSData* bytes = [NSData dataWithBytes: data.data() length: data.size()];
    id list = [NSPropertyListSerialization propertyListWithData: bytes options: NSPropertyListImmutable format: nil error: nil];
    if (! [list isKindOfClass: [NSDictionary class]])
        return std::nullopt;

    id value = [(NSDictionary*) list objectForKey: @(key.c_str())];
    if (! [value isKindOfClass: [NSString class]])
        return std::nullopt;
    return std::string ([(NSString*) value UTF8String]);
}
